; 硬件实验三 P3.P1输入输出
; 入口 0810H，不停循环。
; 作用：不停读入 P3.2-P3.5 的开关，送到 P1.0-P1.3 的灯：开关拨下（低电平）时对应的灯亮。
;       P1.4-P1.7 的灯不亮。
; 器件：P3.2-P3.5 的开关，P1 口的发光二极管。
; 观察：运行后拨动开关（workbench-cli：switch P3.4 0），看 P1 灯。
;
; Hardware experiment 3: P3 in, P1 out.
; Entry 0810H; loops for ever.
; Reads the switches on P3.2-P3.5 over and over and shows them on the LEDs P1.0-P1.3: a switch
; down (low) lights its LED. P1.4-P1.7 stay dark. Devices: the P3.2-P3.5 switches, the P1 LEDs.
; To watch: run, set the switches (workbench-cli: switch P3.4 0) and look at the P1 LEDs.

        NAME    INOUT
        PUBLIC  INOUT_MAIN

        CSEG    AT 2200H
INOUT_MAIN:
        MOV     A,P3
        RR      A
        RR      A
        ORL     A,#0F0H
        MOV     P1,A
        SJMP    INOUT_MAIN

        END
