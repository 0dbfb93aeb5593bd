// The error box's texts, made CP932 by the lines compiler at build time (a
// plug-in carries no converter of its own).
#include "plugin/events/box.lines.h"
#include "plugin/events/frame.h"

const char* const kEvlEventErrorText = kLineEventErrorText;
const char* const kEvlEventErrorCaption = kLineEventErrorCaption;
