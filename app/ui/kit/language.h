#pragma once

namespace vorlen {

// Makes French or Arabic the current language and lays the application out in its direction.
void useLanguage(bool french);

}  // namespace vorlen
