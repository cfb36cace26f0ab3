#include "MyMedia.h"

#include "store/FetchRequest.h"

std::shared_ptr<cd::FetchRequest> MyMedia::fetchRequest() { return cd::FetchRequest::fetchRequestWithEntityName("MyMedia"); }
