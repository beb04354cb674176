#include "PropertyDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PluginHelp.h"

namespace zo::frame {

PropertyDialog::PropertyDialog(DialogLook look, QWidget* parent)
    : QDialog(parent), look_(std::move(look)) {
    Qt::WindowFlags flags = (look_.toolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (look_.topMost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(look_.caption);

    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(4);
    if (look_.withSliders) {
        // The preset box offers no presets: it only shows its name.
        preset_ = new QComboBox(this);
        preset_->setEditable(true);
        preset_->setInsertPolicy(QComboBox::NoInsert);
        preset_->setEditText(QStringLiteral("Predefinito"));
        preset_->setMinimumWidth(140);
        strip->addWidget(preset_);
        strip->addStretch();
        ok_ = new QPushButton(QStringLiteral("Ok"), this);
        help_ = new QPushButton(QStringLiteral("?"), this);
        help_->setFixedWidth(28);
    } else {
        strip->addStretch();
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        help_ = new QPushButton(QStringLiteral("Help"), this);
    }
    ok_->setAutoDefault(false);
    help_->setAutoDefault(false);
    strip->addWidget(ok_);
    strip->addWidget(help_);
    outer->addLayout(strip);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    body_ = new QVBoxLayout;
    body_->setSpacing(4);
    outer->addLayout(body_);

    connect(ok_, &QPushButton::clicked, this, &PropertyDialog::okClicked);
    connect(help_, &QPushButton::clicked, this, [this] { showHelp(look_.helpFile); });
}

PropertyDialog::~PropertyDialog() = default;

ZoSlide* PropertyDialog::addSlider(const QString& caption, int16_t max) {
    auto* s = new ZoSlide(this);
    s->readProperties({{QStringLiteral("max"), static_cast<int>(max)},
                       {QStringLiteral("value"), 0},
                       {QStringLiteral("text"), caption}});
    body_->addWidget(s);
    sliders_.push_back(s);
    return s;
}

void PropertyDialog::present() {
    show();
    raise();
    activateWindow();
}

void PropertyDialog::okClicked() {
    if (look_.ok == OkAction::HideOnly)
        hide();
    else
        close();  // unloads it (deleted on close)
}

}  // namespace zo::frame
