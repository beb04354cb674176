#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/core/LineageTree.h"
#include "app/core/SimulationState.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zo {

// The tree of the living as a cladogram: the common ancestor at the left,
// one column per generation where lines part, one row per living creature,
// each node drawn with its creature's picture.
class GenealogyView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPicture = 24;
    static constexpr int kColumn = 64;
    static constexpr int kRow = 32;
    static constexpr int kMargin = 12;

    struct Drawn {
        int node = -1;  // index in the tree
        uint64_t id = 0;
        QString name;  // leaves only
        QRect box;     // where its picture is
    };

    explicit GenealogyView(QWidget* parent = nullptr);

    // The tree and the pictures of its nodes, by index.
    void setTree(LineageTree tree, std::vector<Picture> pictures);
    const LineageTree& tree() const { return tree_; }
    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The whole tree at its own size.
    QImage image();

    QSize sizeHint() const override { return size_; }

    // The individual a click chose; 0 for none. It stays chosen across
    // redraws while it is in the tree.
    uint64_t selected() const { return selected_; }
    void select(uint64_t id);

  signals:
    void selectionChanged(uint64_t id);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void place();

    LineageTree tree_;
    std::vector<Picture> pictures_;  // by node index
    std::vector<Drawn> drawn_;       // by node index
    QSize size_{200, 100};
    uint64_t selected_ = 0;
};

// "Genealogia": the tree of the living back to their most recent common
// ancestor, redrawn once a second while it is shown so the run stays fast,
// saved as Newick or as PNG.
class GenealogyWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kInterval = 1000;

    explicit GenealogyWindow(SimulationState& state, QWidget* parent = nullptr);

    // Reads the record anew.
    void refresh();
    // False when cancelled or not written.
    bool saveNewick();
    bool saveImage();
    // "Esporta DNA": the chosen individual's genome as a DNA file.
    bool exportDna();

    GenealogyView* view() const { return view_; }
    const QTimer& timer() const { return timer_; }
    QPushButton* newickButton() const { return newick_; }
    QPushButton* imageButton() const { return image_; }
    QPushButton* dnaButton() const { return dna_; }
    QString notice() const;
    // The chosen individual's network, drawn as the network view draws it,
    // for looking only: an ancestor may be long gone.
    QLabel* network() const { return network_; }
    QLabel* networkCaption() const { return networkCaption_; }

  protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    void showNetwork(uint64_t id);

    SimulationState& s_;
    QTimer timer_;
    GenealogyView* view_;
    QScrollArea* scroll_;
    QLabel* notice_;
    QPushButton* newick_;
    QPushButton* image_;
    QPushButton* dna_;
    QLabel* network_;
    QLabel* networkCaption_;
};

}  // namespace zo
