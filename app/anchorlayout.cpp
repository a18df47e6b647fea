/*
 * Remembers each control's geometry and the parent's size at the moment of anchoring. An event
 * filter on the parent starts a pass at each resize, in which Place measures the growth since then
 * and Span applies it to one axis at a time. Nothing is carried over from the previous resize, so
 * rounding or clamping cannot add up.
 */
#include "app/anchorlayout.h"

#include <QEvent>
#include <QWidget>

namespace {

// The start and length along one axis, given the anchors to the near and the far edge.
std::pair<int, int> Span(int start, int length, int growth, bool nearEdge, bool farEdge) {
    // With start 10, length 50 and growth 20, both edges give 10 and 70, the far edge alone 30 and
    // 50.
    if (nearEdge && farEdge) {
        return {start, length + growth};
    }
    if (farEdge) {
        return {start + growth, length};
    }
    return {start, length};
}

} // namespace

TAnchorLayout::TAnchorLayout(QWidget* parent) : QObject(parent), FParent(parent) {
    parent->installEventFilter(this);
}

void TAnchorLayout::Anchor(QWidget* control, TAnchors anchors) {
    FControls.push_back({control, anchors, control->geometry(), FParent->size()});
}

bool TAnchorLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FParent && event->type() == QEvent::Resize) {
        for (const TAnchored& anchored : FControls) {
            Place(anchored);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TAnchorLayout::Place(const TAnchored& anchored) const {
    const QRect& from = anchored.Geometry;
    const QSize growth = FParent->size() - anchored.ParentSize;
    const auto [left, width] =
        Span(from.left(), from.width(), growth.width(), anchored.Anchors.testFlag(akLeft),
             anchored.Anchors.testFlag(akRight));
    const auto [top, height] =
        Span(from.top(), from.height(), growth.height(), anchored.Anchors.testFlag(akTop),
             anchored.Anchors.testFlag(akBottom));
    anchored.Control->setGeometry(left, top, width, height);
}
