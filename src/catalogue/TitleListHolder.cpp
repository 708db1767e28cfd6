/*
 * Defines the logging category that failed list fetches are written to.
 */
#include "catalogue/TitleListHolder.h"

Q_LOGGING_CATEGORY(lcCatalogue, "zentri.catalogue")
