#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace zo {

// The pages the viewer shows: HTML files as HTML, anything else (the
// plug-ins' ".Txt" files, Latin-1) as plain text.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

}  // namespace zo
