#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace vorlen {

// A failure of the key-value preferences store (cannot open, read, write, or a value of the
// wrong type).
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's key-value preferences. Every call may throw PreferencesError.
class Preferences {
public:
    virtual ~Preferences() = default;

    // Makes the store usable; reads and writes come after it.
    virtual void open() = 0;
    // The text under `key`, nothing when absent; a stored value that is not text throws.
    virtual std::optional<QString> text(const QString& key) = 0;
    // The flag under `key`, nothing when absent; a stored value that is not a flag throws.
    virtual std::optional<bool> flag(const QString& key) = 0;
    virtual void setText(const QString& key, const QString& value) = 0;
    virtual void setFlag(const QString& key, bool value) = 0;
    virtual void remove(const QString& key) = 0;
};

}  // namespace vorlen
