// Text forms of the converted database and of its corrections report.

/** The database as compact JSON with one component and one analysis per line (small diffs). */
export function writeDb(db) {
  const lines = (xs) => xs.map((x) => JSON.stringify(x)).join(',\n');
  return `{"v":${JSON.stringify(db.v)},\n"src":${JSON.stringify(db.src)},\n"d":${JSON.stringify(db.d)},\n`
    + `"h":[\n${lines(db.h)}\n],\n"a":[\n${lines(db.a)}\n]}\n`;
}

const fmt = (v) => String(v).replace('.', ',');
const cell = (s) => String(s).replace(/\|/g, '\\|');
const table = (head, rows) => [
  `| ${head.join(' | ')} |`,
  `|${head.map(() => '---').join('|')}|`,
  ...rows.map((r) => `| ${r.map(cell).join(' | ')} |`),
].join('\n');

/** The corrections report in Markdown. */
export function writeReport(db, r, sourceRows) {
  const out = [];
  out.push('# Koreksi data AHSP', '');
  out.push(`Dihasilkan oleh \`make data\` dari ${sourceRows} baris sumber. Database ${db.v}: `
    + `${db.a.length} analisa, ${db.h.length} komponen, ${db.src.nr} analisa rekonstruksi.`, '');
  out.push('## Angka koefisien yang kehilangan koma desimal', '');
  out.push('Baris bertanda `flag_suspect_coef` dengan bilangan bulat ≥ 1000. Koma dikembalikan pada posisi '
    + 'yang hasilnya paling dekat (menurut rasio) dengan acuan: (0) median taksiran dari koefisien lain dalam '
    + 'analisa yang sama, masing-masing dikali rasio kedua komponen yang tetap (sebaran ≤ 2×) di sedikitnya tiga analisa '
    + 'sekelompok; (1) median taksiran dari koefisien lain '
    + 'dalam analisa yang sama, masing-masing dikali rasio median kedua komponen di analisa lain yang '
    + 'memuat keduanya (mis. pekerja/mandor, semen/pasir); (2) median koefisien '
    + 'komponen yang sama (nama dan satuan) di analisa sekelompok; (3) median komponen yang sama di seluruh '
    + 'database; (4) tanpa acuan: tiga desimal, presisi cetak yang paling umum di surat edaran.', '');
  out.push(table(['Kode', 'Komponen', 'Sat.', 'Tertulis', 'Dikoreksi', 'Acuan'],
    r.coef.map(([k, n, s, a, b, by]) => [k, n, s, a, fmt(b), by])), '');
  out.push('## Koefisien yang sepuluh kali lipat dari keluarganya', '');
  out.push('Tenaga kerja yang perbandingannya dengan tenaga lain dalam analisa menyimpang satu pangkat sepuluh atau '
    + 'lebih dari perbandingan yang tetap di analisa sekelompok (mis. tukang pipa setengah pekerja), dan semua tenaga lain '
    + 'menunjuk pangkat yang sama: dibagi dengan pangkat sepuluh itu.', '');
  out.push(table(['Kode', 'Komponen', 'Sat.', 'Semula', 'Dikoreksi'], r.family.map(([k, n, s, a, b]) => [k, n, s, fmt(a), fmt(b)])), '');
  out.push('## Koefisien yang ditetapkan satu per satu', '');
  out.push('Nilai yang tidak bisa dipulihkan dengan aturan umum; daftar dan alasannya di `fixes.js`.', '');
  out.push(table(['Kode', 'Komponen', 'Sat.', 'Semula', 'Dikoreksi', 'Alasan'],
    r.listed.map(([k, n, s, a, b, why]) => [k, n, s, fmt(a), fmt(b), why])), '');
  out.push('## Komponen yang tertulis dua kali dalam satu analisa', '');
  out.push('Baris yang paling dekat dengan komponen yang sama di analisa sekelompok dipakai; baris lainnya dibuang.', '');
  out.push(table(['Kode', 'Komponen', 'Sat.', 'Dibuang', 'Dipakai'], r.duplicates.map(([k, n, s, a, b]) => [k, n, s, fmt(a), fmt(b)])), '');
  out.push('## Penomoran', '');
  out.push('Kelompok bekisting 2.2.1.3 bernomor satu lebih tinggi mulai butir kedua (tidak ada .2, sloof di .3, '
    + 'bongkar hati-hati di .11); dinomori ulang:', '');
  out.push(table(['Sumber', 'Database'], r.renumbered), '');
  out.push('## Analisa yang tergabung', '');
  out.push('Rincian yang mulai lagi dengan tenaga kerja yang sama setelah bahan/alat adalah analisa lain yang '
    + 'tertulis di bawah kode ini; hanya rincian pertama yang dipakai. Rincian yang dibuang:', '');
  out.push(table(['Kode', 'Baris', 'Bahan pertama'], r.blocks), '');
  out.push('Rincian yang diberi kode sendiri (melanjutkan nomor kelompoknya; daftar di `fixes.js`):', '');
  out.push(table(['Tertulis di bawah', 'Kode', 'Uraian'], r.split), '');
  out.push('## Bukan analisa', '');
  out.push(table(['Kode', 'Uraian', 'Baris'], r.dropped), '');
  out.push('## Satuan', '');
  out.push(`Tenaga dalam orang-jam (OJ) diubah ke orang-hari (OH) dengan 7 jam kerja per hari: ${r.hours} baris.`, '');
  out.push('"1 m3" yang terbaca untuk pekerjaan yang diukur per panjang menjadi "1 m\'":', '');
  out.push(table(['Kode', 'Uraian'], r.unitFixes.map(([k, , t]) => [k, t])), '');
  out.push('Satuan komponen "m3" pada bahan yang diukur per panjang menjadi "m\'":', '');
  out.push(table(['Kode', 'Bahan', 'Koefisien'], r.compUnits.map(([k, n, c]) => [k, n, fmt(c)])), '');
  out.push('Uraian tanpa satuan; satuan ditetapkan dari jenis pekerjaannya:', '');
  out.push(table(['Kode', 'Uraian', 'Satuan'], r.noUnit), '');
  out.push('Uraian yang hanya berisi kata kerja, dilengkapi dengan bahan utamanya:', '');
  out.push(table(['Kode', 'Sumber', 'Uraian'], r.completed), '');
  out.push('## Judul kelompok yang terbaca sebagai awal uraian', '');
  out.push(table(['Kode', 'Dihapus dari awal uraian'], r.headings), '');
  out.push('## Analisa rekonstruksi (penanda rekonstruksi = 1)', '');
  if (r.replaced.length) {
    out.push('Menggantikan analisa sumber dengan kode yang sama:', '');
    out.push(table(['Kode', 'Uraian sumber', 'Uraian baru'], r.replaced), '');
  }
  out.push(table(['Kode', 'Uraian', 'Dasar'], r.reconstructed), '');
  return `${out.join('\n')}\n`;
}
