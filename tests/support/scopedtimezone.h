#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the TZ of the process for the life of the object and puts the old one back after,
// telling the C library each time (tzset), so that a test can pin the local zone.
class TScopedTimeZone {
public:
    explicit TScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        FOldZone = old == nullptr ? std::nullopt : std::optional<std::string>(old);
        Set(zone);
    }

    ~TScopedTimeZone() {
        if (FOldZone) {
            setenv("TZ", FOldZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

    // Changes the zone again; the destructor still restores the one from before.
    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> FOldZone;
};
