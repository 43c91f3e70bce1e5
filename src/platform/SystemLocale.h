// The C library's locale, taken from the environment at start-up so that the system's own
// descriptions of errors (strerror) speak the user's language. Numbers stay in the classic
// form: the programs write and read them with the C library and expect the full stop.
#pragma once

namespace sq {

// Every category from the environment, LC_NUMERIC back to "C", and a character type that was
// already chosen kept: the toolkit's application object sets the locale from the environment
// itself and may switch the character type to a UTF-8 form, on which its conversions rely.
void UseEnvironmentLocale();

} // namespace sq
