// The tasks adapter's CSV field table: ids 1 to 31, each with the image member its CSV
// text is made of and, for the imported fields, the record member it fills.
#pragma once

#include "common/outlook/OlAdapterShared.h"

OlCsvFieldTable TaskCsvFields();
