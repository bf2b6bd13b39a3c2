// Every service back to its start-up values, for scenarios run one after another.
#pragma once

void servicesReset();
