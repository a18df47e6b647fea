#pragma once

#include "rules/modetable.h"
#include "rules/ruleset.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TSpinEdit;
class TTypingLimitEdit;

// The four rule boxes under the file list: Name, Extension, Number and Special, with their
// mode lists, value boxes and check boxes, and under the Number box "Number per folder",
// which restarts the count in each folder of a list of a folder tree. It puts a rule set into its
// controls and reads it back, and reports every change the user makes to the rules. Its controls
// are public, as the window's are; each carries its designed name as object name.
class TRuleBoxes : public QWidget {
    Q_OBJECT

public:
    explicit TRuleBoxes(QWidget* parent);

    // The rules as the controls hold them now.
    TRuleSet RuleSet() const;
    void ShowRuleSet(const TRuleSet& rules);

    // The "Set date to now" tick, which is no rename rule but is kept with them.
    bool SetsDateToNow() const;
    void ShowSetDateToNow(bool setDateToNow);

    // True when any rule or the date tick would change an entry.
    bool AnyRuleActive() const;

    // Shows, places and enables the value boxes by the modes chosen now. Each control is
    // touched only when it changes, so that an idle window repaints nothing.
    void UpdateValueBoxes();

    // The controls in the order Tab moves through them.
    QList<QWidget*> TabOrder() const;

    QGroupBox* gbName;
    QLabel* LblNameValue;
    QComboBox* cbbNameMode;
    TTypingLimitEdit* edNameFindStr;
    TTypingLimitEdit* edNameValueStr;
    // Beside the value box under "Pattern": the menu of the template's fields.
    QToolButton* btnNameFields;
    TSpinEdit* edNameValueInt;
    QGroupBox* gbExtension;
    QLabel* LblExtensionValue;
    QComboBox* cbbExtensionMode;
    TTypingLimitEdit* edExtensionFindStr;
    TTypingLimitEdit* edExtensionValueStr;
    TSpinEdit* edExtensionValueInt;
    QGroupBox* gbNumber;
    QLabel* Label9;
    QLabel* Label12;
    QLabel* Label13;
    QComboBox* cbbNumberMode;
    TSpinEdit* edNumberStart;
    TSpinEdit* edNumberInc;
    TSpinEdit* edNumberPad;
    QCheckBox* cbNumberPerFolder;
    QGroupBox* gbSpecial;
    QCheckBox* cbNonLettersNumbersToSpaces;
    QCheckBox* cbRemoveDuplicatedSpaces;
    QCheckBox* cbSetDateToNow;

signals:
    // The user changed a rule: a text, a number, a mode chosen, a clean-up ticked.
    void Changed();

private:
    // The controls of the name or the extension rule, which are built and updated alike.
    struct TTransformBoxes {
        TTransformList List = TTransformList::Name;
        QGroupBox* Box = nullptr;
        QComboBox* Mode = nullptr;
        TTypingLimitEdit* FindStr = nullptr;
        TTypingLimitEdit* ValueStr = nullptr;
        TSpinEdit* ValueInt = nullptr;
        QLabel* Label = nullptr;
        // The field menu, shown under "Pattern"; the name's boxes alone have one.
        QToolButton* Fields = nullptr;
    };

    TTransformBoxes CreateTransformBox(TTransformList list, const QString& caption,
                                       const QString& labelCaption, int left);
    void CreateNameBox();
    void CreateExtensionBox();
    void CreateNumberBox();
    void CreateSpecialBox();
    void NameControls();
    void ConnectControls();
    void ConnectModeList(QComboBox* mode);
    void FindTextChanged(QLineEdit* findBox);
    void CheckNameTemplate();
    void UpdateTransformBoxes(const TTransformBoxes& boxes);

    TTransformBoxes FName;
    TTransformBoxes FExtension;
    // The mode list whose drop-down list is open: browsing it changes no rule.
    QComboBox* FOpenList = nullptr;
};
