#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace zo::frame {

// The dialog a plug-in instance keeps for itself. The window is made when it
// is first needed and again after the user closed it (closing unloads it);
// it goes with the instance.
template <typename Dialog>
class DialogHandle {
  public:
    DialogHandle() = default;
    DialogHandle(const DialogHandle&) = delete;
    DialogHandle& operator=(const DialogHandle&) = delete;
    ~DialogHandle() {
        // Without an application the window system is gone and so is the window.
        if (dialog_ && QCoreApplication::instance()) delete dialog_.data();
    }

    // The loaded dialog; make() creates it when there is none.
    template <typename Make>
    Dialog* load(Make&& make) {
        if (!dialog_) dialog_ = std::forward<Make>(make)();
        return dialog_.data();
    }
    // The dialog when it is loaded, else null.
    Dialog* loaded() const { return dialog_.data(); }

  private:
    QPointer<Dialog> dialog_;
};

// The one dialog a whole library shares, for plug-ins whose settings belong
// to the library: made when first shown and again after the user closed it.
template <typename Dialog>
class LibraryDialog {
  public:
    // The dialog when it is loaded, else null.
    static Dialog* loaded() { return slot().data(); }
    // Brings the dialog up, made by make() when none is loaded.
    template <typename Make>
    static void present(Make&& make) {
        QPointer<Dialog>& d = slot();
        if (!d) d = std::forward<Make>(make)();
        d->present();
    }

  private:
    static QPointer<Dialog>& slot() {
        static QPointer<Dialog> d;
        return d;
    }
};

}  // namespace zo::frame
