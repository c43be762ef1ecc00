# Draws the time per operation of the module, std::list and std::deque for
# each benchmark, as grouped bars on a logarithmic scale.
#
#   gnuplot -e "data='CHART.dat'; out='CHART.svg'; title='...'" bench/chart.gp
set terminal svg size 960,540 dynamic font "sans,12" background "white"
set output out
set termoption noenhanced
set title title
set style data histogram
set style histogram clustered gap 1
set style fill solid 0.9 border -1
set boxwidth 0.9
set datafile missing "-"
set logscale y
set yrange [0.1:*]
set ylabel "time per operation (ns, log scale)"
set ytics format "%g"
set grid ytics
set xtics rotate by -35 left nomirror
set key top left
set bmargin 7
plot data using 2:xtic(1) title "student_deque" linecolor rgb "#1f77b4", \
     ''   using 3 title "std::list<aluno>" linecolor rgb "#ff7f0e", \
     ''   using 4 title "std::deque<aluno>" linecolor rgb "#2ca02c"
