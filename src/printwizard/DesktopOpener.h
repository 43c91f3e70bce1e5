// Opening the finished document with the desktop's default program for its kind of file.
#pragma once

namespace sq::wizard {

void InstallDesktopOpener();

} // namespace sq::wizard
