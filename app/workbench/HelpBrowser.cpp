#include "HelpBrowser.h"

#include <QFile>
#include <QFileInfo>

namespace zo {

namespace {
bool isHtml(const QUrl& url) {
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}
}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    // Web links go to the desktop's browser; when there is none nothing happens.
    setOpenExternalLinks(true);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // Plain texts come back from loadResource already made into a page.
    if (name.isLocalFile()) type = QTextDocument::HtmlResource;
    QTextBrowser::doSetSource(name, type);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::HtmlResource || !name.isLocalFile() || isHtml(name))
        return QTextBrowser::loadResource(type, name);
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The plug-ins' help texts are Latin-1 with their own line breaks and columns.
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QStringLiteral(
               "<html><head><title>%1</title></head><body>"
               "<pre style=\"white-space: pre-wrap\">%2</pre></body></html>")
        .arg(QFileInfo(file.fileName()).completeBaseName().toHtmlEscaped(), text.toHtmlEscaped());
}

}  // namespace zo
