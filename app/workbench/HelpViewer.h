#pragma once

#include <QUrl>
#include <QWidget>

#include "HelpBrowser.h"

class QLabel;
class QLineEdit;
class QToolBar;

namespace zo {

// The program's help window: the guide and the plug-ins' help texts, with
// links, back and forward, the first page and a find bar. There is one; a
// new request shows its document in it and brings it to the front.
class HelpViewer : public QWidget {
    Q_OBJECT

  public:
    explicit HelpViewer(QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Shows the file in the one viewer (made on first use, as a window of
    // 'parent'), raised and focused. Null when the file cannot be read.
    static HelpViewer* showFile(const QString& path, QWidget* parent);
    // The viewer while it is open, else null.
    static HelpViewer* current();

    // Shows the file here; false when it cannot be read.
    bool open(const QString& path);

    HelpBrowser* browser() const { return browser_; }
    QLineEdit* findField() const { return findField_; }
    QWidget* findBar() const { return findBar_; }
    QToolBar* toolBar() const { return tools_; }

    void back();
    void forward();
    void home();  // the document last asked for
    void showFindBar();
    void hideFindBar();
    // Looks for the find field's text after (or before) the cursor, going
    // round the document's end; false when it is nowhere.
    bool findNext();
    bool findPrevious();

  protected:
    // Its place is remembered for the next start.
    void closeEvent(QCloseEvent* event) override;

  private:
    bool find(bool backwards);
    void escape();
    void updateTitle();

    HelpBrowser* browser_;
    QToolBar* tools_;
    QWidget* findBar_;
    QLineEdit* findField_;
    QLabel* findStatus_;
    QUrl home_;
};

}  // namespace zo
