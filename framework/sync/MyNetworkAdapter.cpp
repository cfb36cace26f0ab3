/*
 * Default sync that drops its completion, so nothing waiting on it continues.
 */
#include "MyNetworkAdapter.h"

void MyNetworkAdapter::synchBaseDataWithCompletion(Completion) {}
