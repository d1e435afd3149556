#include "common/freeform.h"
