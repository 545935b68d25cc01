// Stands for one component vistrel depends on, in the loading tests.
extern "C" int vistrel_test_component_version() { return 1; }
