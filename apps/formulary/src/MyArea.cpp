/*
 * Builds the request that fetches areas by their entity name.
 */
#include "MyArea.h"

#include "store/FetchRequest.h"

std::shared_ptr<cd::FetchRequest> MyArea::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyArea");
}
