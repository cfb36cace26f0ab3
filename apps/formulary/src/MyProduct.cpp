/*
 * Builds the store request for records of the entity "MyProduct".
 */
#include "MyProduct.h"

#include "store/FetchRequest.h"

std::shared_ptr<cd::FetchRequest> MyProduct::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyProduct");
}
