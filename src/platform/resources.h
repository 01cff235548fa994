#pragma once

#include "platform/icon.h"

// An icon resource: every image found under ":/icon/<id>/<size>/"; an icon without images when
// none is.
CIcon LoadIconResource(int id);
