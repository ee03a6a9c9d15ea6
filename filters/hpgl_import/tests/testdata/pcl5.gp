set terminal pcl5
set output 'gnuplot_pcl5.hpgl'
set title "pcl5 widths"
set style fill solid 0.5
plot [-3:3] sin(x) lw 6 title "wide", cos(x) lw 1 title "thin", x*x/9-0.5 with filledcurves y1=-1 title "filled"
