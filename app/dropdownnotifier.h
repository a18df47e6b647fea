#pragma once

#include <QObject>

class QComboBox;

// Reports when a combo box's drop-down list opens and closes, which QComboBox does not do
// itself. It watches the list's popup window: the close is reported as the popup hides,
// before the combo box reports the item chosen in the list.
class TDropDownNotifier : public QObject {
    Q_OBJECT

public:
    // Owned by the combo box.
    explicit TDropDownNotifier(QComboBox* comboBox);

signals:
    void DropDown();
    void CloseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
