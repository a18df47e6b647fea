#pragma once

#include <QFlags>
#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// Keeps controls at fixed distances from the edges of their parent as it is resized. A
// control anchored to an edge keeps its distance to that edge; anchored to two opposite
// edges it stretches; anchored to neither of two opposite edges it keeps its place.
class TAnchorLayout : public QObject {
    Q_OBJECT

public:
    explicit TAnchorLayout(QWidget* parent);

    // Anchors the control with the distances it has to the parent's edges now.
    void Anchor(QWidget* control, TAnchors anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TAnchored {
        QWidget* Control;
        TAnchors Anchors;
        QRect Geometry;
        QSize ParentSize;
    };

    void Place(const TAnchored& anchored) const;

    QWidget* FParent;
    std::vector<TAnchored> FControls;
};
