#include "dialogs/Places.h"

#include <QStorageInfo>
#include <algorithm>

#include "app/QtUi.h"
#include "dialogs/FileOpenForm.h"

namespace lathpad {

std::vector<std::string> SystemPlaces() {
    std::vector<std::string> places = HomeAndRootPlaces();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        std::string root = FromQt(volume.rootPath());
        if (std::find(places.begin(), places.end(), root) == places.end()) places.push_back(root);
    }
    return places;
}

}  // namespace lathpad
