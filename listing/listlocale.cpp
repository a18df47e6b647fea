/*
 * Copies the C library's locale strings, which a later setlocale may overwrite, into owned
 * strings.
 */
#include "listing/listlocale.h"

#include <clocale>
#include <langinfo.h>

TListLocale ReadListLocale() {
    return TListLocale{
        .ThousandSeparator = std::localeconv()->thousands_sep,
        .ShortDateFormat = nl_langinfo(D_FMT),
        .LongTimeFormat = nl_langinfo(T_FMT),
    };
}
