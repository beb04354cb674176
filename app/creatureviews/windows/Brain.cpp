/*
 * Builds the network view window: the chosen creature's network picture, scaled to fit, beside a
 * list of creature names, a grid of seven counts and a mutation button. The window holds no
 * network data of its own. Choosing a name and pressing the button go to BrainControl, and the
 * control's refreshed, listRefilled and creatureLeft signals bring back new counts, a new list or
 * the gone state. Construction sets the shared NetworkViewOpen flag to 1, and unload clears it
 * once, on close or on destruction, whichever comes first.
 */
#include "Brain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "zo/Dialogs.h"

namespace zo {

namespace {
// Shows the view's drawing surface scaled to fit, proportions kept; the
// scaling takes the nearest pixel so lines and cells stay sharp.
class SurfaceView : public QWidget {
  public:
    // The view keeps only a reference, so the control must outlive it; every paint reads the
    // control's current surface.
    SurfaceView(const BrainControl& control, QWidget* parent) : QWidget(parent), control_(control) {
        // paintEvent fills the whole rect black itself, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The picture is never shown smaller than its own pixel size.
        setMinimumSize(BrainControl::kWidth, BrainControl::kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {BrainControl::kWidth, BrainControl::kHeight}; }

    // Where the picture goes: centred, as large as fits.
    QRect pictureRect() const {
        // The picture size is scaled to the widget with its ratio kept. In a widget wider than
        // that ratio, the fit is as tall as the widget, and the spare width is split equally left
        // and right.
        const QSize fit =
            QSize(BrainControl::kWidth, BrainControl::kHeight).scaled(size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // Nearest-pixel scaling, so cells and lines are not blurred.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(pictureRect(), control_.surface());
    }

  private:
    const BrainControl& control_;
};

// A 10 x 10 label with the picture of one cell kind, set beside the count of that kind.
QLabel* cellPicture(NetworkPicture::CellKind kind, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(QPixmap::fromImage(NetworkPicture::cellPicture(kind)));
    l->setFixedSize(10, 10);
    return l;
}
}  // namespace

Brain::Brain(BrainControl& control, SimulationState& state, QWidget* parent)
    : QWidget(parent), control_(control), s_(state) {
    setObjectName(QStringLiteral("Brain"));
    setWindowTitle(tr("Struttura Vmn"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    auto* caption = new QLabel(tr("Struttura della Vmn"), this);
    QFont bold = small;
    bold.setBold(true);
    caption->setFont(bold);
    surface_ = new SurfaceView(control_, this);
    surface_->setObjectName(QStringLiteral("Brainbase"));
    surface_->setToolTip(tr("Rere Vmn"));
    // Said over the emptied picture, where the network was.
    goneLine_ = new QLabel(shownText(kGoneText), surface_);
    goneLine_->setWordWrap(true);
    goneLine_->setAlignment(Qt::AlignCenter);
    goneLine_->setStyleSheet(QStringLiteral("color: #ffd060;"));
    auto* over = new QVBoxLayout(surface_);
    over->setContentsMargins(12, 0, 12, 0);
    over->addWidget(goneLine_);
    goneLine_->hide();

    auto* creatura = new QLabel(tr("Creatura:"), this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("Combo1"));
    list_->setToolTip(tr("Nome creatura"));
    list_->setEditable(false);
    // The box keeps a width of about seven characters instead of growing with the longest name.
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list_->setMinimumContentsLength(7);

    // Captions, pictures and values in a grid, so each shows whole whatever
    // the font.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    struct Line {
        const char* text;
        int picture;  // a cell kind, or -1
    };
    // Indexed by r, so the order must match Row and the figures in showCounts; there are kRows
    // entries.
    const Line lines[] = {
        {QT_TR_NOOP("Numero di celle"), -1},
        {QT_TR_NOOP("Indice ultima cella"), -1},
        {QT_TR_NOOP("Energia "), -1},
        {QT_TR_NOOP("Celle disattive"), static_cast<int>(NetworkPicture::CellKind::Inactive)},
        {QT_TR_NOOP("Celle attivate"), static_cast<int>(NetworkPicture::CellKind::Active)},
        {QT_TR_NOOP("Connesse ai sensi"), static_cast<int>(NetworkPicture::CellKind::ActiveSense)},
        {QT_TR_NOOP("Sinapsi"), -1},
    };
    // Each value is as wide as "-32768", the longest 16-bit figure, plus 4 pixels, so a changing
    // value never resizes the column.
    const int widest = QFontMetrics(small).horizontalAdvance(QStringLiteral("-32768")) + 4;
    // Grid rows run apart from r because a rule is inserted before the Inactive row. From that row
    // on, row is r + 1.
    int row = 0;
    for (int r = 0; r < kRows; ++r) {
        if (r == static_cast<int>(Row::Inactive)) {
            auto* rule = new QFrame(panel);
            rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            grid->addWidget(rule, row++, 0, 1, 3);
        }
        captions_[r] = new QLabel(tr(lines[r].text), panel);
        if (r == static_cast<int>(Row::Energy))
            captions_[r]->setToolTip(tr("Energia della creatura"));
        grid->addWidget(captions_[r], row, 0);
        if (lines[r].picture >= 0)
            grid->addWidget(
                cellPicture(static_cast<NetworkPicture::CellKind>(lines[r].picture), panel), row, 1,
                Qt::AlignCenter);
        values_[r] = new QLabel(QStringLiteral("0"), panel);
        values_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values_[r]->setMinimumWidth(widest);
        grid->addWidget(values_[r], row, 2);
        ++row;
    }
    // Only the caption column stretches, so pictures and values keep to the right.
    grid->setColumnStretch(0, 1);

    mutate_ = new QPushButton(tr("Muta casualmente la rete"), this);
    mutate_->setToolTip(tr("Muta il DNA casualmente."));

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(caption);
    left->addWidget(surface_, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(creatura);
    choice->addWidget(list_, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addLayout(choice);
    right->addWidget(panel);
    right->addWidget(mutate_);
    right->addStretch();
    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(4, 6, 6, 6);
    whole->setSpacing(8);
    whole->addLayout(left, 1);
    whole->addLayout(right);
    // Never smaller than its contents ask, whatever the font; the picture
    // takes what the window gains.
    whole->setSizeConstraint(QLayout::SetMinimumSize);

    // activated fires only on a user's choice, not on the setCurrentIndex in fillList, so
    // refilling the list never chooses again.
    connect(list_, &QComboBox::activated, this,
            [this](int index) { control_.choose(list_->itemText(index)); });
    connect(mutate_, &QPushButton::clicked, &control_, &BrainControl::mutate);
    connect(&control_, &BrainControl::refreshed, this, &Brain::showCounts);
    connect(&control_, &BrainControl::listRefilled, this, &Brain::fillList);
    connect(&control_, &BrainControl::creatureLeft, this, &Brain::showGone);

    // Set only after every connection is made.
    s_.NetworkViewOpen = 1;
}

Brain::~Brain() {
    unload();
}

void Brain::unload() {
    // Only the view that is open may say that none is: a closed one may be
    // deleted after a new one opened.
    if (!open_) return;
    // Cleared before the flag, so a second call, from the destructor after a close, does nothing.
    open_ = false;
    s_.NetworkViewOpen = 0;
}

void Brain::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // An ignored close leaves the window open and the flag set.
    if (!event->isAccepted()) return;
    // The flag is cleared before closed is emitted, so receivers already see the view as shut.
    unload();
    emit closed();
}

void Brain::fillList() {
    list_->clear();
    list_->addItems(control_.sortedNames());
    // MatchFixedString compares ignoring case. A name not in the list gives -1, which leaves the
    // box empty.
    list_->setCurrentIndex(control_.creatureGone()
                               ? -1
                               : list_->findText(s_.NetworkCreatureName, Qt::MatchFixedString));
}

void Brain::showCounts() {
    const NetworkPicture& p = control_.picture();
    // Cells 0 to Ncelle: one more than the last index.
    const int count = p.ncelle >= 0 ? p.ncelle + 1 : 0;
    const int figures[] = {count,    p.ncelle,         p.energia, p.inactive,
                           p.active, p.senseConnected, p.synapses};
    for (int r = 0; r < kRows; ++r) values_[r]->setText(QString::number(figures[r]));
    // A fresh refresh means the creature is back, so the gone line goes and mutation is allowed
    // again.
    goneLine_->hide();
    mutate_->setEnabled(true);
    surface_->update();
}

void Brain::showGone() {
    // The list is rebuilt; since creatureGone is true, no name is chosen.
    fillList();
    for (QLabel* v : values_) v->setText(QStringLiteral("0"));
    goneLine_->show();
    // The button stays disabled until the next showCounts.
    mutate_->setEnabled(false);
    surface_->update();
}

QString Brain::value(Row row) const {
    return values_[static_cast<int>(row)]->text();
}

}  // namespace zo
