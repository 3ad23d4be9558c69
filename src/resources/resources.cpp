#include "resources/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it has to be used outside any namespace, as here.
void initResources() {
    Q_INIT_RESOURCE(resources);
}
