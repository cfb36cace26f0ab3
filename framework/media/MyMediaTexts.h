#pragma once
// The media screens' alert of a file that could not be written.

namespace MyMediaTexts {

// The alert of a document or movie that could not be written before opening.
void alertFileNotSaved();

} // namespace MyMediaTexts
