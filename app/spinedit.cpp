/*
 * The text in the line edit is the only store of the value: Value parses it at each call, and
 * SetValue clamps a number and writes it back. Typing can therefore leave a number out of range
 * until a step, a new range or the loss of focus passes it through SetValue.
 */
#include "app/spinedit.h"

#include "rules/numberbox.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>

TSpinEdit::TSpinEdit(int minValue, int maxValue, int increment, int maxLength, QWidget* parent)
    : QAbstractSpinBox(parent), FMinValue(minValue), FMaxValue(maxValue), FIncrement(increment) {
    lineEdit()->setMaxLength(maxLength);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
}

TSpinEdit::TSpinEdit(const TBoxRange& range, QWidget* parent)
    : TSpinEdit(range.Minimum, range.Maximum, range.Increment, range.MaxLength, parent) {}

void TSpinEdit::SetRange(const TBoxRange& range) {
    // An unchanged range returns early, so a number still being typed is not clamped.
    if (FMinValue == range.Minimum && FMaxValue == range.Maximum && FIncrement == range.Increment &&
        lineEdit()->maxLength() == range.MaxLength) {
        return;
    }
    FMinValue = range.Minimum;
    FMaxValue = range.Maximum;
    FIncrement = range.Increment;
    lineEdit()->setMaxLength(range.MaxLength);
    SetValue(Value());
}

int TSpinEdit::Value() const {
    return ReadNumberBox(text().toStdString(), FMinValue);
}

void TSpinEdit::SetValue(int value) {
    const QString shown = QString::number(ClampToBox(value, FMinValue, FMaxValue));
    // Equal text is left alone, which avoids moving the cursor.
    if (shown != text()) {
        lineEdit()->setText(shown);
    }
}

void TSpinEdit::stepBy(int steps) {
    // Computed in 64 bits and clamped before narrowing: 95 stepped by 10 with a maximum of 100
    // gives 105, then 100.
    const long long stepped = static_cast<long long>(Value()) + 1LL * steps * FIncrement;
    SetValue(static_cast<int>(std::clamp<long long>(stepped, FMinValue, FMaxValue)));
    selectAll();
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    const QString decimalPoint = QLocale().decimalPoint();
    // Only characters are checked, not their order, so an empty box or "1-2" is acceptable too.
    for (const QChar c : input) {
        if ((c < u'0' || c > u'9') && c != u'+' && c != u'-' && !decimalPoint.contains(c)) {
            return QValidator::Invalid;
        }
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    SetValue(Value());
    QAbstractSpinBox::focusOutEvent(event);
}
