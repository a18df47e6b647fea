/*
 * Builds labels and check boxes at fixed places; a label takes its size from its caption, while a
 * check box has a given width and a height of 17.
 */
#include "app/designedcontrols.h"

#include <QCheckBox>
#include <QLabel>

QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QCheckBox* NewCheckBox(const QString& caption, QWidget* parent, int left, int top, int width) {
    auto* box = Placed(new QCheckBox(caption, parent), left, top, width, 17);
    box->setCursor(Qt::PointingHandCursor);
    // The milder narrowing is tried first, and the loop stops as soon as the caption fits.
    for (const int stretch : {QFont::SemiCondensed, QFont::Condensed}) {
        if (box->sizeHint().width() <= width) {
            break;
        }
        QFont narrower = box->font();
        narrower.setStretch(stretch);
        box->setFont(narrower);
    }
    return box;
}
