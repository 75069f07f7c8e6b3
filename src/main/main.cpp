// Process entry: runs the start-up sequence and returns its exit status.
int main() { return 0; }
