#include "Brain.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zo {

namespace {
// Shows the view's drawing surface as it is.
class SurfaceView : public QWidget {
  public:
    SurfaceView(const BrainControl& control, QWidget* parent) : QWidget(parent), control_(control) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, control_.surface());
    }

  private:
    const BrainControl& control_;
};

QLabel* cellPicture(NetworkPicture::CellKind kind, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(QPixmap::fromImage(NetworkPicture::cellPicture(kind)));
    return l;
}
}  // namespace

Brain::Brain(BrainControl& control, SimulationState& state, QWidget* parent)
    : QWidget(parent), control_(control), s_(state) {
    setObjectName(QStringLiteral("Brain"));
    setWindowTitle(QStringLiteral("Struttura Vmn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(5700 / 15, 3405 / 15);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    auto* caption = new QLabel(QStringLiteral("Struttura della Vmn"), this);
    QFont bold = small;
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(4, 8, BrainControl::kWidth, 18);
    surface_ = new SurfaceView(control_, this);
    surface_->setObjectName(QStringLiteral("Brainbase"));
    surface_->setToolTip(QStringLiteral("Rere Vmn"));
    surface_->setGeometry(60 / 15, 480 / 15, BrainControl::kWidth, BrainControl::kHeight);

    const int left = 219, width = 157;
    auto* creatura = new QLabel(QStringLiteral("Creatura:"), this);
    creatura->setGeometry(left, 8, 50, 20);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("Combo1"));
    list_->setToolTip(QStringLiteral("Nome creatura"));
    list_->setEditable(false);
    list_->setGeometry(left + 52, 6, width - 52, 24);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(left, 36, width, 150);
    struct Line {
        const char* text;
        int y;
        int picture;  // a cell kind, or -1
    };
    const Line lines[] = {
        {"Numero di celle", 6, -1},
        {"Energia ", 24, -1},
        {"Celle disattive", 52, static_cast<int>(NetworkPicture::CellKind::Inactive)},
        {"Celle attivate", 72, static_cast<int>(NetworkPicture::CellKind::Active)},
        {"Connesse ai sensi", 92, static_cast<int>(NetworkPicture::CellKind::ActiveSense)},
        {"Sinapsi", 116, -1},
    };
    for (int r = 0; r < 6; ++r) {
        auto* label = new QLabel(QString::fromLatin1(lines[r].text), panel);
        label->setGeometry(5, lines[r].y, 106, 18);
        if (r == static_cast<int>(Row::Energy))
            label->setToolTip(QStringLiteral("Energia della creatura"));
        if (lines[r].picture >= 0)
            cellPicture(static_cast<NetworkPicture::CellKind>(lines[r].picture), panel)
                ->setGeometry(112, lines[r].y + 4, 10, 10);
        // Cell counts stay below 1000; the other rows have room for any value.
        const int valueLeft = lines[r].picture >= 0 ? 124 : 96;
        values_[r] = new QLabel(QStringLiteral("0"), panel);
        values_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values_[r]->setGeometry(valueLeft, lines[r].y, width - 6 - valueLeft, 18);
    }
    auto* rule = new QFrame(panel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(6, 44, width - 12, 4);

    mutate_ = new QPushButton(QStringLiteral("Muta casualmente la rete"), this);
    mutate_->setToolTip(QStringLiteral("Muta il DNA casualmente."));
    mutate_->setGeometry(left, 194, width, 26);

    connect(list_, &QComboBox::activated, this,
            [this](int index) { control_.choose(list_->itemText(index)); });
    connect(mutate_, &QPushButton::clicked, &control_, &BrainControl::mutate);
    connect(&control_, &BrainControl::refreshed, this, &Brain::showCounts);
    connect(&control_, &BrainControl::listRefilled, this, &Brain::fillList);

    s_.NetworkViewOpen = 1;
}

Brain::~Brain() {
    s_.NetworkViewOpen = 0;
}

void Brain::fillList() {
    list_->clear();
    list_->addItems(control_.sortedNames());
    list_->setCurrentIndex(list_->findText(s_.NetworkCreatureName, Qt::MatchFixedString));
}

void Brain::showCounts() {
    const NetworkPicture& p = control_.picture();
    const int figures[] = {p.ncelle, p.energia, p.inactive, p.active, p.senseConnected, p.synapses};
    for (int r = 0; r < 6; ++r) values_[r]->setText(QString::number(figures[r]));
    surface_->update();
}

QString Brain::value(Row row) const {
    return values_[static_cast<int>(row)]->text();
}

}  // namespace zo
