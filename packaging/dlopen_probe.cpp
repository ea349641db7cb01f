// Never run nor installed. The game opens some of its libraries only when it first needs them
// (audio, pictures, text, the network, the simulator's charts), so they are not among the
// libraries its program file names. This program is linked against exactly those, as found by
// the build, so that the Debian package's dependencies on them are computed by dpkg-shlibdeps
// from it, the same way as for the libraries the game links.
int main() { return 0; }
