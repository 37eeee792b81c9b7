// The workbook library, loaded from the program's own files on first use.

export const EXCEL_FAILED = 'Modul Excel gagal dimuat. Periksa koneksi internet.';
const SRC = new URL('../../vendor/exceljs.min.js', import.meta.url).href;

let loading = null;

/** Resolves to the library; rejects when it cannot be loaded (a later call tries again). */
export function loadExcel() {
  if (globalThis.ExcelJS) return Promise.resolve(globalThis.ExcelJS);
  if (!loading) {
    loading = new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = SRC;
      s.onload = () => (globalThis.ExcelJS ? resolve(globalThis.ExcelJS) : reject(new Error(EXCEL_FAILED)));
      s.onerror = () => reject(new Error(EXCEL_FAILED));
      document.head.appendChild(s);
    }).catch((e) => {
      loading = null;
      throw e;
    });
  }
  return loading;
}
