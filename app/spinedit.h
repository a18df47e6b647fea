#pragma once

#include "rules/modetable.h"

#include <QAbstractSpinBox>

// A number box that hands on whatever integer is typed: its value is the text read by the
// number-box rule while the user types, out of range or not. The range is applied when
// the box loses the focus and when it is stepped (arrows, Up and Down keys, wheel) by its
// increment. Only digits, "+", "-" and the decimal separator can be typed, up to the
// character limit.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    TSpinEdit(int minValue, int maxValue, int increment, int maxLength, QWidget* parent);
    TSpinEdit(const TBoxRange& range, QWidget* parent);

    // The typed text read as a number; the minimum when it does not read as one.
    int Value() const;
    // Shows the value brought into the range.
    void SetValue(int value);

    // Takes a new range, applied to the value shown at once.
    void SetRange(const TBoxRange& range);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // The text changed, by typing, stepping or the range applied.
    void Change();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int FMinValue;
    int FMaxValue;
    int FIncrement;
};
