#pragma once
#include "src/high/High.h"
