/*
 * Hands the image reference to the clone map when the object is copied.
 */
#include "home/VapeWarningObj.h"

#include "platform/ui/Image.h"

void VapeWarningObj::RemapReferences(const pw::CloneMap& map) { map.Remap(image); }
