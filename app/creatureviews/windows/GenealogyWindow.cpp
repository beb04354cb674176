/*
 * Shows the lineage record as a tree and lets the user save it or look at an individual.
 * GenealogyView lays out one box per node and paints branches, pictures, leaf names and the birth
 * cycles of inner nodes; clicking a box selects its id. GenealogyWindow rebuilds the tree from
 * s_.lineage on show, on a timer while visible, and before an image is saved. On a selection it
 * draws that individual's network from its kept genome and allows DNA export. The tree can also be
 * written as Newick text or as a PNG.
 */
#include "GenealogyWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "SaveThroughDialog.h"
#include "app/creatureviews/BrainControl.h"
#include "app/creatureviews/NetworkPicture.h"
#include "app/persistence/DnaFile.h"
#include "app/persistence/FileCommands.h"
#include "app/persistence/FileNames.h"
#include "creature/NomClass.h"
#include "zo/Arrays.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
// Every name gets the extension unless it ends in it.
SaveThroughDialog saving(const QString& title, const QString& filter, const QString& suffix) {
    // The offered file name is "genealogia." plus the suffix.
    return {title, filter, QStringLiteral("genealogia.") + suffix, suffix,
            SaveThroughDialog::Extension::Always};
}

const QColor kGround(14, 18, 26);
const QColor kBranch(120, 150, 190);
const QColor kText(200, 208, 220);
const QColor kDim(130, 140, 156);
// Space to the right of the deepest column, kept for leaf names.
constexpr int kLabelRoom = 140;
}  // namespace

GenealogyView::GenealogyView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GenealogyView::setTree(LineageTree tree, std::vector<Picture> pictures) {
    tree_ = std::move(tree);
    pictures_ = std::move(pictures);
    // Pictures line up with tree nodes by index; a missing one becomes empty and is drawn as a
    // ring.
    pictures_.resize(tree_.nodes.size());
    place();
    // The view takes the laid-out size, since the scroll area does not resize it.
    resize(size_);
    // When the selected individual is no longer drawn, the selection drops to 0, and
    // selectionChanged(0) clears the network picture.
    if (selected_ != 0 && std::none_of(drawn_.begin(), drawn_.end(),
                                       [this](const Drawn& d) { return d.id == selected_; }))
        select(0);
    update();
}

void GenealogyView::select(uint64_t id) {
    // An unchanged id emits nothing, so a repeated refresh does not redraw the network.
    if (id == selected_) return;
    selected_ = id;
    update();
    emit selectionChanged(id);
}

void GenealogyView::mousePressEvent(QMouseEvent* event) {
    uint64_t id = 0;
    for (const Drawn& d : drawn_)
        if (d.box.adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) id = d.id;
    select(id);
}

void GenealogyView::place() {
    // Every node gets an entry, drawn or not, so entries match node indexes.
    drawn_.assign(tree_.nodes.size(), Drawn{});
    if (tree_.isEmpty()) {
        size_ = QSize(200, 100);
        return;
    }
    // Leaves take rows in the tree's own order; a parent sits level with the
    // middle of its first and last child.
    int rows = 0;
    int depth = 0;
    std::vector<double> y(tree_.nodes.size());
    // A root with two leaves puts the leaves on rows 0 and 1 at level 1. The root goes at level 0,
    // row 0.5, so depth is 1 and rows is 2.
    const std::function<void(int, int)> walk = [&](int i, int level) {
        const LineageTree::Node& n = tree_.nodes[static_cast<size_t>(i)];
        depth = std::max(depth, level);
        Drawn& d = drawn_[static_cast<size_t>(i)];
        d.node = i;
        d.id = n.id;
        if (n.isLeaf()) {
            d.name = n.name;
            y[static_cast<size_t>(i)] = rows++;
        } else {
            for (int c : n.children) walk(c, level + 1);
            y[static_cast<size_t>(i)] = (y[static_cast<size_t>(n.children.front())] +
                                         y[static_cast<size_t>(n.children.back())]) /
                                        2;
        }
        // Columns go by depth, and rows by the leaf count before them times kRow.
        const int x = kMargin + level * kColumn;
        const int top = kMargin + static_cast<int>(y[static_cast<size_t>(i)] * kRow);
        d.box = QRect(x, top, kPicture, kPicture);
    };
    walk(tree_.root, 0);
    // For the example: width 2·kMargin + kColumn + kPicture + 140, height 2·kMargin + kRow +
    // kPicture.
    size_ = QSize(2 * kMargin + depth * kColumn + kPicture + kLabelRoom,
                  2 * kMargin + std::max(0, rows - 1) * kRow + kPicture);
}

QImage GenealogyView::image() {
    // render paints the widget itself at its laid-out size, the ground colour filled beneath.
    QImage out(size_, QImage::Format_ARGB32);
    out.fill(kGround);
    QPainter p(&out);
    render(&p);
    return out;
}

void GenealogyView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGround);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBranch, 1.5));
    for (const Drawn& d : drawn_) {
        const LineageTree::Node& n = tree_.nodes[static_cast<size_t>(d.node)];
        // The root has no parent and so no branch.
        if (n.parent < 0) continue;
        const QRect from = drawn_[static_cast<size_t>(n.parent)].box;
        // Each branch turns at a vertical line halfway between the parent's right edge and the
        // child's left edge.
        const int elbow = from.right() + (d.box.left() - from.right()) / 2;
        p.drawPolyline(QPolygon(
            {QPoint(from.right(), from.center().y()), QPoint(elbow, from.center().y()),
             QPoint(elbow, d.box.center().y()), QPoint(d.box.left(), d.box.center().y())}));
    }
    // Branches are drawn first so the pictures cover their ends.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFontMetrics fm(font());
    for (const Drawn& d : drawn_) {
        const LineageTree::Node& n = tree_.nodes[static_cast<size_t>(d.node)];
        const Picture& picture = pictures_[static_cast<size_t>(d.node)];
        // The white frame lies 3 pixels outside the box, drawn before the picture.
        if (selected_ != 0 && d.id == selected_) {
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(d.box.adjusted(-3, -3, 3, 3));
        }
        if (picture && !picture->isNull()) {
            p.drawImage(d.box, *picture);
        } else {
            p.setPen(QPen(kBranch, 1.5));
            p.setBrush(kGround);
            p.drawEllipse(d.box.adjusted(6, 6, -6, -6));
        }
        if (n.isLeaf()) {
            p.setPen(kText);
            // The baseline sits half an ascent below the box's centre, so the name is roughly
            // centred on it.
            p.drawText(d.box.right() + 6, d.box.center().y() + fm.ascent() / 2 - 1, d.name);
        } else {
            // The cycle of the birth where lines part.
            p.setPen(kDim);
            p.drawText(d.box.left(), d.box.top() - 2, QString::number(n.cycle));
        }
    }
}

namespace {
// A creature made from an individual's kept genome: the record outlives it.
std::unique_ptr<NomClass> creatureOf(const LineageNode& n) {
    // The genome holds kFields values per cell, so three cells' worth gives last = 2. Integer
    // division drops any remainder. An empty genome would give -1, so callers check for empty
    // first.
    const int last = static_cast<int>(n.genome.size()) / DnaArray::kFields - 1;
    DnaArray dna(0, last);
    for (int m = 0; m <= last; ++m)
        std::copy_n(n.genome.begin() + m * DnaArray::kFields, DnaArray::kFields, dna.cell(m));
    auto creature = std::make_unique<NomClass>();
    // The count is set as the last cell index before cloning from the DNA.
    creature->setNcelle(static_cast<int16_t>(last));
    creature->CreaClone(dna);
    return creature;
}
}  // namespace

// A tool window with only a title and a close button.
GenealogyWindow::GenealogyWindow(SimulationState& state, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(state) {
    setObjectName(QStringLiteral("GenealogiaForm"));
    setWindowTitle(tr("Genealogia"));

    newick_ = new QPushButton(tr("Salva Newick…"), this);
    image_ = new QPushButton(tr("Salva immagine…"), this);
    dna_ = new QPushButton(tr("Esporta DNA"), this);
    // Enabled only once a selected node has a genome.
    dna_->setEnabled(false);
    connect(dna_, &QPushButton::clicked, this, &GenealogyWindow::exportDna);
    notice_ = new QLabel(this);
    connect(newick_, &QPushButton::clicked, this, &GenealogyWindow::saveNewick);
    connect(image_, &QPushButton::clicked, this, &GenealogyWindow::saveImage);

    // The view has no parent until the scroll area takes it.
    view_ = new GenealogyView;
    network_ = new QLabel(this);
    network_->setObjectName(QStringLiteral("reteAntenato"));
    network_->setFixedSize(BrainControl::kWidth, BrainControl::kHeight);
    network_->setFrameStyle(QFrame::Box | QFrame::Plain);
    networkCaption_ = new QLabel(this);
    networkCaption_->setWordWrap(true);
    networkCaption_->setFixedWidth(BrainControl::kWidth);
    connect(view_, &GenealogyView::selectionChanged, this, [this](uint64_t id) {
        const LineageNode* n = s_.lineage.node(id);
        // Export needs a node still in the record with a kept genome.
        dna_->setEnabled(n && !n->genome.empty());
        showNetwork(id);
    });
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newick_);
    buttons->addWidget(image_);
    buttons->addWidget(dna_);
    buttons->addWidget(notice_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(networkCaption_);
    side->addWidget(network_);
    side->addStretch();
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    // Sets the hint caption and a black picture before anything is selected.
    showNetwork(0);
    resize(760, 420);

    // The timer runs only while the window is shown, started in showEvent and stopped in
    // hideEvent.
    timer_.setInterval(kInterval);
    connect(&timer_, &QTimer::timeout, this, &GenealogyWindow::refresh);
    // The tree is ready before the first show.
    refresh();
}

void GenealogyWindow::refresh() {
    LineageTree tree = buildTree(s_.lineage);
    std::vector<Picture> pictures(tree.nodes.size());
    for (size_t i = 0; i < tree.nodes.size(); ++i)
        if (const LineageNode* n = s_.lineage.node(tree.nodes[i].id)) pictures[i] = n->picture;
    const bool empty = tree.isEmpty();
    view_->setTree(std::move(tree), std::move(pictures));
    notice_->setText(empty ? tr("Nessuna creatura viva") : QString());
    newick_->setEnabled(!empty);
    image_->setEnabled(!empty);
}

QString GenealogyWindow::notice() const {
    return notice_->text();
}

void GenealogyWindow::showEvent(QShowEvent*) {
    refresh();
    timer_.start();
}

void GenealogyWindow::hideEvent(QHideEvent*) {
    timer_.stop();
}

bool GenealogyWindow::saveNewick() {
    // The tree as it is now, as a run without a window writes it.
    const QByteArray text = newick(buildTree(s_.lineage)).toUtf8() + '\n';
    return saving(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Salva Newick")),
                  QStringLiteral(QT_TRANSLATE_NOOP("Message", "Alberi Newick (*.nwk)")),
                  QStringLiteral("nwk"))
        .save(*this, [&text](QIODevice& out) { return out.write(text) == text.size(); });
}

bool GenealogyWindow::saveImage() {
    // Refreshes first, so the image matches the record now and not the last timer tick.
    refresh();
    const QImage image = view_->image();
    return saving(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Salva immagine")),
                  QStringLiteral(QT_TRANSLATE_NOOP("Message", "Immagini PNG (*.png)")),
                  QStringLiteral("png"))
        .save(*this, [&image](QIODevice& out) { return image.save(&out, "PNG"); });
}

void GenealogyWindow::showNetwork(uint64_t id) {
    // An id of 0 means no selection.
    const LineageNode* n = id ? s_.lineage.node(id) : nullptr;
    QImage surface(BrainControl::kWidth, BrainControl::kHeight, QImage::Format_RGB32);
    surface.fill(Qt::black);
    if (!n || n->genome.empty()) {
        networkCaption_->setText(tr("Un clic su un nodo mostra la sua rete."));
        network_->setPixmap(QPixmap::fromImage(surface));
        return;
    }
    const auto creature = creatureOf(*n);
    // The picture comes from a temporary creature built from the genome, which is destroyed when
    // this method returns.
    NetworkPicture::of(*creature, s_.SensiCollection.Count(), surface.width(), surface.height())
        .paint(surface);
    networkCaption_->setText(tr("Rete di %1 (solo da guardare)").arg(n->name));
    network_->setPixmap(QPixmap::fromImage(surface));
}

bool GenealogyWindow::exportDna() {
    // Takes the view's current selection, so it follows the last click.
    const LineageNode* n = s_.lineage.node(view_->selected());
    if (!n || n->genome.empty()) return false;
    // The ancestor may be gone: a creature made from its genome is written.
    const auto creature = creatureOf(*n);
    NomClass& ancestor = *creature;
    FileRequest request;
    request.save = true;
    request.title = FileCommands::exportDnaTitle(n->name);
    request.filter = FileCommands::kExportDnaFilter;
    std::optional<QString> path = askFile(request);
    // A cancelled or empty choice returns false without a message.
    if (!path || path->isEmpty()) return false;
    *path = withExtension(*path, {QStringLiteral("dna")});
    // Returns true only when the file was written; anything else shows a message.
    if (DnaFile::exportTo(*path, ancestor)) return true;
    showMessage(
        QCoreApplication::translate("Message", "Impossibile scrivere il file %1").arg(*path),
        windowTitle());
    return false;
}

}  // namespace zo
