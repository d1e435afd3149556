#include "common/fields.h"
