#include "common/textout.h"
