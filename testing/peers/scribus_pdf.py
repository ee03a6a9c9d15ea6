"""Run by Scribus (scribus -g -ns -py scribus_pdf.py INPUT PDF): opens a
drawing Scribus imports (a Micrografx DRW, say) and exports it as PDF."""
import sys

import scribus

source, pdf = sys.argv[1], sys.argv[2]
scribus.openDoc(source)
export = scribus.PDFfile()
export.file = pdf
export.save()
