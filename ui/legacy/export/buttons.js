// The export buttons on the RAB, volume and report tabs. The report tab's workbook button carries
// the element id "xl" that the shell's ribbon presses.

import { addRabTool } from '../tabs/rab.js';
import { volHooks } from '../tabs/volume.js';
import { addLapAction } from '../report/actions.js';

// The exports and their workbook model load on first use, not with the page.
const later = (name) => async (...args) => (await import('./actions.js'))[name](...args);
const exportXlsx = later('exportXlsx');
const exportCsv = later('exportCsv');
const downloadReport = later('downloadReport');

addRabTool({ act: 'xlsx', label: 'Ekspor Excel', run: exportXlsx });
addRabTool({ act: 'csv', label: 'Ekspor CSV', run: exportCsv });
volHooks.xlsx = exportXlsx;
addLapAction({ id: 'html', label: 'Unduh laporan (siap cetak)', run: downloadReport });
addLapAction({ id: 'xlsx', el: 'xl', label: 'Ekspor Excel', run: exportXlsx });
