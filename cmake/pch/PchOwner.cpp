// The one source of each precompiled-header owner target: the header is built for it and every
// other target of its kind reuses that build.
