// The two little sheets of the layout page (217 x 177 pixels): numbered questions as
// paragraphs with their lettered answers beneath, and the same questions as table rows. The
// sheet leaves a margin of the picture's own background, which shows the choice.
#pragma once

#include <QPixmap>

namespace sq::wizard {

QPixmap FormatPreview(int index);

} // namespace sq::wizard
