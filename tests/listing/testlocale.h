#pragma once

#include "listing/listlocale.h"

// The conventions the tests write and read texts with.
inline TListLocale TestLocale() {
    return TListLocale{
        .ThousandSeparator = ",", .ShortDateFormat = "%d/%m/%Y", .LongTimeFormat = "%H:%M:%S"};
}
