// Renders the project manager (file tree and item tree) and the properties
// window (with an editor open), light and dark, in English or German.
int main() { return 0; }
