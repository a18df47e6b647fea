#pragma once

#include <QString>
#include <QToolButton>

class QLineEdit;

// The small button beside the name template's box that lists every field of a template
// with its one-line description; choosing one inserts it, in braces, at the box's cursor
// (over the selected text, as typing would) and gives the box the focus back. It is
// reached by Tab, opens on Space, and carries an accessible name.
class TFieldMenuButton : public QToolButton {
    Q_OBJECT

public:
    TFieldMenuButton(QLineEdit* target, QWidget* parent);
};

// Every field, one a line with its description, for the template box's tooltip.
QString FieldsToolTip();
