/*
 * Builds the field menu and the fields tooltip from the same table, PatternFields(), and through
 * the same FieldLine, so that a change to the table shows in both.
 */
#include "app/fieldmenubutton.h"

#include "app/translatedtexts.h"
#include "pattern/patternfields.h"

#include <QLineEdit>
#include <QMenu>

namespace {

QString FieldText(const TPatternFieldInfo& field) {
    return QLatin1Char('{') + QLatin1String(field.Name) + QLatin1Char('}');
}

QString FieldLine(const TPatternFieldInfo& field) {
    return FieldText(field) + QStringLiteral(" \u2013 ") +
           TranslatedText(PatternFieldContext, field.Description);
}

} // namespace

TFieldMenuButton::TFieldMenuButton(QLineEdit* target, QWidget* parent) : QToolButton(parent) {
    setText(QStringLiteral("{}"));
    setToolTip(tr("Insert a field"));
    setAccessibleName(tr("Insert a field"));
    setPopupMode(QToolButton::InstantPopup);
    // StrongFocus takes the focus by click as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(this);
    for (const TPatternFieldInfo& field : PatternFields()) {
        // A menu takes "&" as the mark of an accelerator.
        QAction* action =
            menu->addAction(FieldLine(field).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The text to insert is kept apart from the action's caption, which also holds the
        // description and doubled "&" signs.
        const QString text = FieldText(field);
        // The box is the connection's context, so the connection ends with it and the lambda
        // cannot run on a deleted box.
        connect(action, &QAction::triggered, target, [target, text] {
            target->insert(text);
            target->setFocus(Qt::OtherFocusReason);
        });
    }
    setMenu(menu);
}

QString FieldsToolTip() {
    QString tip = TFieldMenuButton::tr("Fields:");
    for (const TPatternFieldInfo& field : PatternFields()) {
        tip += QLatin1Char('\n') + FieldLine(field);
    }
    return tip;
}
