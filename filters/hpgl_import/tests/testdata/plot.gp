set term hpgl
set output 'gnuplot_sin.hpgl'
set title "gnuplot sin and cos"
plot [-5:5] sin(x), cos(x) with linespoints
