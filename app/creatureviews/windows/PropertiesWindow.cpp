/*
 * Builds and runs the creature properties tool window: a fixed panel, laid out in twips, showing
 * one creature's name, enlarged picture and editable energy. The window holds a CreatureRef rather
 * than a position, so each action first resolves it against the current population through
 * creature(). A null result sends control to followCreature, which disables editing and grows the
 * window to show the gone line. Typed energy reaches the creature only when the validator accepts
 * it. Every change to the creature passes through edit, which records it as a named WorldEdits
 * entry when a history is set.
 */
#include "PropertiesWindow.h"

#include <QCloseEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/core/Twips.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
// Converts each of the four values from twips to pixels separately, so the layout below can keep
// its twips numbers.
QRect twips(int x, int y, int w, int h) {
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h));
}
}  // namespace

// A tool window with only a title and a close button; on Windows the fixed-size hint also removes
// resizing.
PropertiesWindow::PropertiesWindow(SimulationState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      s_(state) {
    setObjectName(QStringLiteral("Proprieta"));
    setWindowTitle(tr("Proprietà Creatura."));
    // Closing frees the window, so a caller that keeps a pointer to it must not use that pointer
    // after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // This is the base size; setGone adds 22 pixels below it for the gone line.
    setFixedSize(twipsToPixels(4470), twipsToPixels(1350));

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    auto* nameLabel = new QLabel(tr("Nome della creatura:"), this);
    nameLabel->setFont(verdana);
    nameLabel->setGeometry(twips(90, 135, 1860, 195));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Nome"));
    name_->setFrameStyle(QFrame::Box | QFrame::Plain);
    name_->setGeometry(twips(1980, 90, 1185, 285));
    auto* energyLabel = new QLabel(tr("Energia accumulata:"), this);
    energyLabel->setFont(verdana);
    energyLabel->setGeometry(twips(90, 570, 1815, 195));
    energy_ = new QLineEdit(this);
    energy_->setObjectName(QStringLiteral("Energia"));
    energy_->setGeometry(twips(1980, 540, 1185, 285));
    // Within these bounds the energy always fits the creature.
    energy_->setValidator(new QIntValidator(-kEnergyLimit, kEnergyLimit, energy_));
    // The tooltip is the refusal text up to its first colon, ended with a full stop, so the part
    // that reports the current energy through %1 never shows.
    energy_->setToolTip(shownText(kEnergyRefused).section(u':', 0, 0) + u'.');
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Immagine"));
    picture_->setGeometry(twips(3420, 90, 840, 735));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture_->setAutoFillBackground(true);
    // The black Window colour only shows because autoFillBackground is set just above.
    QPalette black = picture_->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture_->setPalette(black);

    // Buttons as small as their places: a compact font and little padding.
    QFont compact = font();
    compact.setPointSizeF(7);
    const QString slim = QStringLiteral("QPushButton { padding: 0px 2px; }");
    change_ = new QPushButton(tr("Cambia immagine"), this);
    change_->setGeometry(twips(90, 1020, 1380, 285));
    structure_ = new QPushButton(tr("Struttura ->"), this);
    structure_->setToolTip(tr("Rete VMN"));
    structure_->setGeometry(twips(1980, 1020, 1185, 285));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(twips(3420, 1020, 855, 285));
    for (QPushButton* b : {change_, structure_, ok_}) {
        b->setFont(compact);
        b->setStyleSheet(slim);
    }

    // Shown under the buttons, in a taller window, once the creature is gone.
    goneLine_ = new QLabel(shownText(kGoneText), this);
    goneLine_->setObjectName(QStringLiteral("Scomparsa"));
    // Placed 2 pixels under the base height, in the 22-pixel strip that setGone adds. While the
    // window keeps its base height, the line lies outside it.
    goneLine_->setGeometry(6, twipsToPixels(1350) + 2, twipsToPixels(4470) - 12, 18);
    QFont bold = verdana;
    bold.setBold(true);
    goneLine_->setFont(bold);
    goneLine_->setStyleSheet(QStringLiteral("color: #a00000;"));
    goneLine_->hide();

    // Every text change goes to energyEdited, so an accepted value reaches the creature as it is
    // typed. Enter goes through applyEnergy, which also warns about an unacceptable value.
    connect(energy_, &QLineEdit::textChanged, this, &PropertiesWindow::energyEdited);
    connect(energy_, &QLineEdit::returnPressed, this, [this] { applyEnergy(); });
    // If the creature has left, the click only updates the gone state. Otherwise ChangeBmp runs as
    // a picture edit, and then the box is redrawn.
    connect(change_, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<_NomClass> c = creature();
        if (!c) {
            followCreature();
            return;
        }
        edit(WorldEdits::Names::kPicture, [](_NomClass& c) { c.ChangeBmp(); });
        showPicture();
    });
    connect(structure_, &QPushButton::clicked, this, [this] {
        const int position = creature_.positionIn(s_.creatures.collection());
        // A position of 0 marks the window gone instead of emitting. Any other position is the
        // creature's place now, which can differ from the one it was shown from.
        if (position == 0) {
            followCreature();
            return;
        }
        emit structureRequested(position);
    });
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
}

std::shared_ptr<_NomClass> PropertiesWindow::creature() const {
    // Resolved afresh on each call, so the result becomes null as soon as the creature leaves the
    // collection.
    return creature_.in(s_.creatures.collection());
}

bool PropertiesWindow::followCreature() {
    // If no creature was ever shown, returns false and leaves the gone state as it is.
    if (!creature_.isSet()) return false;
    const bool here = creature() != nullptr;
    setGone(!here);
    return here;
}

// OK stays enabled, so a gone window can still be closed. The window grows by 22 pixels while gone
// and shrinks back when not.
void PropertiesWindow::setGone(bool gone) {
    gone_ = gone;
    energy_->setEnabled(!gone);
    change_->setEnabled(!gone);
    structure_->setEnabled(!gone);
    goneLine_->setVisible(gone);
    setFixedSize(twipsToPixels(4470), twipsToPixels(1350) + (gone ? 22 : 0));
}

void PropertiesWindow::showCreature(int position) {
    const auto& pop = s_.creatures;
    // An out-of-range or empty position returns before the reference is replaced, so the creature
    // shown before stays shown.
    if (position < 1 || position > pop.count() || !pop.item(position)) return;
    const std::shared_ptr<_NomClass> c = pop.item(position);
    creature_ = CreatureRef(c);
    setGone(false);
    name_->setText(c->name());
    showPicture();
    showEnergy();
}

void PropertiesWindow::showEnergy() {
    // What the creature has is shown as it is: showing is no edit.
    const std::shared_ptr<_NomClass> c = creature();
    // While the blocker lives, setText cannot reach energyEdited. Showing the value therefore
    // neither marks the box nor records an edit.
    const QSignalBlocker quiet(energy_);
    energy_->setText(c ? QString::number(c->Energia()) : QString());
    markEnergy(true);
}

void PropertiesWindow::markEnergy(bool right) {
    energy_->setStyleSheet(right ? QString() : QStringLiteral("color: #c00000;"));
}

bool PropertiesWindow::energyWrong() const {
    const std::shared_ptr<_NomClass> c = creature();
    // Wrong only when a creature is present, the validator rejects the text, and the text is not
    // the creature's energy as printed. For example, a lone "-" or an empty box is wrong, while no
    // creature means nothing is wrong.
    return c && !energy_->hasAcceptableInput() && energy_->text() != QString::number(c->Energia());
}

bool PropertiesWindow::applyEnergy() {
    // With no creature there is nothing to apply, so Enter counts as a right value.
    if (!creature()) return true;
    if (energyWrong()) {
        showMessage(kEnergyRefused.arg(creature()->Energia()), kEnergyTitle, Buttons::Ok);
        return false;
    }
    // Takes the same path as typing. energyEdited edits only when the value differs, so a value
    // already applied records nothing more.
    energyEdited(energy_->text());
    return true;
}

void PropertiesWindow::keyPressEvent(QKeyEvent* e) {
    // Escape goes through close(), so closeEvent's check still runs.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PropertiesWindow::closeEvent(QCloseEvent* e) {
    // A wrong number is not applied: the creature keeps its energy, and the
    // user is told so.
    if (energyWrong()) {
        // The close is not vetoed: the message is shown, the box is reset to the creature's
        // energy, and the event goes on. energyWrong being true guarantees that creature() is not
        // null here.
        showMessage(kEnergyRefused.arg(creature()->Energia()), kEnergyTitle, Buttons::Ok);
        showEnergy();
    }
    QWidget::closeEvent(e);
}

void PropertiesWindow::showPicture() {
    const std::shared_ptr<_NomClass> c = creature();
    const Picture p = c ? c->BmpImage() : Picture();
    // A missing or null picture leaves the box empty.
    if (!p || p->isNull()) {
        picture_->clear();
        return;
    }
    // The tiny picture, enlarged without smoothing so its pixels stay sharp.
    const int scale = std::max(
        1, std::min((picture_->width() - 8) / p->width(), (picture_->height() - 8) / p->height()));
    // The scale is the largest whole factor that fits the box less 8 pixels, and at least 1. For
    // example, a 56×49 box and a 16×16 picture give min(48/16, 41/16) = 2, so the picture is drawn
    // at 32×32. scaled() uses fast, unsmoothed scaling by default.
    picture_->setPixmap(QPixmap::fromImage(p->scaled(p->size() * scale)));
}

void PropertiesWindow::energyEdited(const QString& text) {
    // Never into whatever creature now stands where this one stood.
    if (creature()) {
        // Only a whole number within bounds reaches the creature; anything
        // else is shown as wrong and left for the user to mend.
        const bool right =
            energy_->hasAcceptableInput() || text == QString::number(creature()->Energia());
        markEnergy(right);
        // Input the validator has not yet accepted is marked but not applied.
        if (!energy_->hasAcceptableInput()) return;
        // The validator bounds of ±31000 fit in int16_t, so the cast cannot wrap.
        const auto energia = static_cast<int16_t>(text.trimmed().toInt());
        // Only a changed value makes an edit. The window's address is passed as the merge key.
        if (creature()->Energia() != energia)
            edit(
                WorldEdits::Names::kEnergy, [energia](_NomClass& c) { c.setEnergia(energia); },
                reinterpret_cast<quintptr>(this));
    } else {
        // Once the creature is gone, a text change only updates the gone state.
        followCreature();
    }
}

void PropertiesWindow::edit(const char* name, const std::function<void(_NomClass&)>& change,
                            quintptr mergeKey) {
    const std::shared_ptr<_NomClass> c = creature();
    if (!c) return;
    // Exceptions from the change are swallowed, so they do not leave the slot or the history's
    // apply. The creature stays as far as the change got.
    auto run = [&] {
        try {
            change(*c);
        } catch (const std::exception&) {
        }
    };
    // With a history, the change is named after the creature and applied over just that creature;
    // without one it simply runs.
    if (edits_)
        edits_->apply(WorldEdits::name(name, c->name()), WorldParts{.creatures = {c}}, run,
                      mergeKey);
    else
        run();
}

// Re-reads the picture and the energy only; the name label is left as it was.
void PropertiesWindow::reload() {
    const std::shared_ptr<_NomClass> c = creature();
    if (!c) {
        followCreature();
        return;
    }
    showPicture();
    showEnergy();
}

}  // namespace zo
