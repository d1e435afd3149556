// The library's exports, written once. Each entry gives an export's plain
// name and the size in bytes of its arguments on 32-bit Windows, which makes
// its decorated name "_name@bytes"; seacalc.h declares each of them.
//
// The build generates from these lines the version script of the ELF
// library (exports.map), the export table of seacalc.dll (seacalc.def) and
// the renaming of the decorated names; the library's placeholders of the
// decorated names and the tables of the hosts and tests (export_names.h)
// include this file with their own SEACALC_EXPORT_ENTRY. No include guard:
// it is included once per table.
SEACALC_EXPORT_ENTRY(adder, 12)
SEACALC_EXPORT_ENTRY(adderr, 20)
SEACALC_EXPORT_ENTRY(hcresist, 8)
SEACALC_EXPORT_ENTRY(hcexfact, 20)
SEACALC_EXPORT_ENTRY(hcpropel, 8)
