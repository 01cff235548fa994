#pragma once

#include <QIcon>

// An icon resource: every image found under ":/icon/<id>/<size>/"; a null icon when none is.
QIcon LoadIconResource(int id);
