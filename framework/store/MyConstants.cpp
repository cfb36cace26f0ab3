/*
 * Makes the fetch request for the "MyConstants" entity, with no predicate set.
 */
#include "MyConstants.h"

#include "store/FetchRequest.h"

std::shared_ptr<cd::FetchRequest> MyConstants::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyConstants");
}
