#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "controls/slider/ZoSlide.h"
#include "zo/Export.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zo::frame {

// Beside a setting that universes and simulations do not keep.
inline const QString kNotSavedNote =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "(non salvato con il mondo)"));

enum class OkAction {
    HideAndClose,  // hide and unload: the next opening builds it afresh
    HideOnly,      // hide and keep it loaded
};

struct DialogLook {
    QString caption = {};   // until the plug-in sets its own
    QString helpFile = {};  // opened by the help button
    // With sliders the top strip holds the preset box, "Ok" and "?"; without
    // them only "OK" and "Help".
    bool withSliders = true;
    bool topMost = false;  // stays above the arena
    bool toolWindow = false;
    OkAction ok = OkAction::HideAndClose;
};

// The small modeless property dialog of a plug-in: a top strip with the
// preset box, an Ok button and a help button, a separating line, then the
// plug-in's sliders and whatever else it adds below them. Fixed size, no
// minimise or maximise button. Closing it with the close box unloads it.
class ZO_PLUGINFRAME_EXPORT PropertyDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PropertyDialog(DialogLook look, QWidget* parent = nullptr);
    ~PropertyDialog() override;

    // A slider under the ones before it, range 0..max; its container sets the
    // value. A note, when given, stands beside it.
    ZoSlide* addSlider(const QString& caption, int16_t max, const QString& note = QString());
    ZoSlide* slider(int index) const { return sliders_.at(static_cast<size_t>(index)); }
    int sliderCount() const { return static_cast<int>(sliders_.size()); }
    // The note beside a slider, null when it has none.
    QLabel* sliderNote(int index) const { return notes_.at(static_cast<size_t>(index)); }

    QComboBox* presetBox() const { return preset_; }  // null without sliders
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }
    // Where a plug-in puts further controls, under the sliders.
    QVBoxLayout* body() const { return body_; }
    const DialogLook& look() const { return look_; }

    // Shows the dialog without waiting and brings it to the front. A dialog
    // without a parent first becomes a window of the one the user works in.
    void present();

    // The width the caption needs in a title bar, with its buttons.
    int captionWidth() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void okClicked();
    void fitCaption();

    DialogLook look_;
    QComboBox* preset_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* help_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QFrame* line_ = nullptr;
    std::vector<ZoSlide*> sliders_;
    std::vector<QLabel*> notes_;
};

}  // namespace zo::frame
