#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

namespace zo {

// A picture or a table saved from a window: the file asked for through the
// dialog service, written whole or not at all, a failure told in a box
// titled as the window.
struct SaveThroughDialog {
    enum class Extension {
        Always,       // added unless the name ends in it
        WhenMissing,  // added only to a name without any
    };
    QString title;
    QString filter;
    QString fileName;  // offered in the dialog
    QString suffix;    // without the dot
    Extension extension = Extension::Always;

    // False when cancelled or not written.
    bool save(const QWidget& window, const std::function<bool(QIODevice&)>& write) const;
};

}  // namespace zo
